"""Orvane's geometric lettering, drawn as strokes with cairo.

Each letter is a few thick polylines inside a box of height `cap` (the cap height) and a width that
depends on the letter. Stroke ends may run past the box: every letter is clipped to its box, which gives
the flat, cut-off terminals of the logotype (the foot of the V, the apex of the A, the corners of the N).
The letters have chamfered corners, like the station's hull plates.
"""

import cairo

# Letter widths in cap heights.
WIDTHS = {
    "A": 0.90,
    "D": 0.80,
    "E": 0.70,
    "G": 0.82,
    "I": 0.0,  # the stem alone
    "L": 0.66,
    "M": 1.00,
    "N": 0.82,
    "O": 0.88,
    "R": 0.80,
    "V": 0.90,
}


def letter_width(letter, cap, weight):
    """The width of a letter's box, in the same units as cap and weight (the stroke width)."""
    if letter == " ":
        return cap * 0.5
    if letter not in WIDTHS:
        raise ValueError(f"no glyph for {letter!r}")
    return max(weight, WIDTHS[letter] * cap)


def _strokes(letter, w, h, t):
    """Centre lines of a letter's strokes, as (points, closed) pairs, for box w x h and stroke width t."""
    s = t / 2.0  # half stroke: centre lines of edge strokes sit this far inside the box
    c = 0.22 * h  # chamfer
    over = t * 2.0  # how far open ends run past the box before clipping
    mid = 0.53 * h  # centre line of middle bars
    if letter == "O":
        return [([(s + c, s), (w - s - c, s), (w - s, s + c), (w - s, h - s - c), (w - s - c, h - s),
                  (s + c, h - s), (s, h - s - c), (s, s + c)], True)]
    if letter == "D":
        return [([(s, s), (w - s - c, s), (w - s, s + c), (w - s, h - s - c), (w - s - c, h - s),
                  (s, h - s)], True)]
    if letter == "R":
        bowl = mid - 0.04 * h
        cb = 0.16 * h
        return [
            ([(s, h + over), (s, s), (w - s - cb, s), (w - s, s + cb), (w - s, bowl - cb),
              (w - s - cb, bowl), (s, bowl)], False),
            ([(w * 0.42, bowl), (w - s + 0.35 * t, h + over * 0.5)], False),
        ]
    if letter == "V":
        # Two arms meeting below the baseline; the clip cuts a flat foot.
        foot = h + 0.36 * h
        return [([(s - 0.08 * w, -over), (w / 2.0, foot), (w - s + 0.08 * w, -over)], False)]
    if letter == "A":
        apex = -0.36 * h
        arms = [([(s - 0.08 * w, h + over), (w / 2.0, apex), (w - s + 0.08 * w, h + over)], False)]
        # The cross bar spans between the arms' centre lines at two thirds of the height.
        y = 0.66 * h
        x = (w / 2.0 - (s - 0.08 * w)) * (y - apex) / (h + over - apex)
        return arms + [([(w / 2.0 - x, y), (w / 2.0 + x, y)], False)]
    if letter == "N":
        return [([(s, h + over), (s, s), (w - s, h - s), (w - s, -over)], False)]
    if letter == "M":
        # Two stems joined by a V that reaches down to a little below the middle bars.
        return [([(s, h + over), (s, s), (w / 2.0, 0.64 * h), (w - s, s), (w - s, h + over)], False)]
    if letter == "E":
        return [
            ([(w + over, s), (s, s), (s, h - s), (w + over, h - s)], False),
            ([(s, mid), (w - 0.12 * w, mid)], False),
        ]
    if letter == "L":
        return [([(s, -over), (s, h - s), (w + over, h - s)], False)]
    if letter == "I":
        return [([(w / 2.0, -over), (w / 2.0, h + over)], False)]
    if letter == "G":
        return [([(w + over, s), (s + c, s), (s, s + c), (s, h - s - c), (s + c, h - s), (w - s, h - s),
                  (w - s, mid), (w * 0.52, mid)], False)]
    raise ValueError(f"no glyph for {letter!r}")


def draw_letter(ctx, letter, x, y, cap, weight):
    """Fills a letter's shape into the current cairo path state at (x, y) = its box's top-left corner."""
    if letter == " ":
        return
    w = letter_width(letter, cap, weight)
    ctx.save()
    ctx.rectangle(x, y, w, cap)
    ctx.clip()
    ctx.set_line_width(weight)
    ctx.set_line_join(cairo.LINE_JOIN_MITER)
    ctx.set_miter_limit(20.0)
    ctx.set_line_cap(cairo.LINE_CAP_BUTT)
    for points, closed in _strokes(letter, w, cap, weight):
        ctx.move_to(x + points[0][0], y + points[0][1])
        for px, py in points[1:]:
            ctx.line_to(x + px, y + py)
        if closed:
            ctx.close_path()
        ctx.stroke()
    ctx.restore()


def text_width(text, cap, weight, spacing):
    """The width of a line of letters with `spacing` between neighbouring boxes."""
    widths = [letter_width(ch, cap, weight) for ch in text]
    return sum(widths) + spacing * (len(text) - 1)


def letter_boxes(text, x, cap, weight, spacing):
    """(letter, left, width) for each letter of a line starting at x."""
    boxes = []
    for ch in text:
        w = letter_width(ch, cap, weight)
        boxes.append((ch, x, w))
        x += w + spacing
    return boxes


def draw_text(ctx, text, centre_x, top, cap, weight, spacing):
    """Draws a centred line of letters with the current source; returns the letter boxes."""
    boxes = letter_boxes(text, centre_x - text_width(text, cap, weight, spacing) / 2.0, cap, weight, spacing)
    for ch, left, _ in boxes:
        draw_letter(ctx, ch, left, top, cap, weight)
    return boxes
