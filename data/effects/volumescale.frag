#version 120
// The settings screen's volume bars. volumescale.png (the empty track: a thin frame around a dark glass
// groove with a tick every tenth) is drawn through this shader, which fills the groove from the left
// up to the volume with a warm amber light, brightest at its leading edge. When the mouse is over the
// bar the fill and the frame brighten and the fill glows out into the track's margin.
//
// The groove's shape is fixed here in track pixels and matches the picture; tools/art/menu_art.py draws
// the picture from the same numbers and has a numpy copy of these sums (volumescale_preview) for the
// menu mock-ups, reading the constants below.

uniform sampler2D texture;  // volumescale.png, 600 x 20
uniform float u_progress;   // the volume, 0..1
uniform float u_hover;      // 1.0 while the mouse is over the bar, else 0.0

const float TRACK_WIDTH = 600.0;   // the picture's size in pixels
const float TRACK_HEIGHT = 20.0;
const float FILL_LEFT = 7.0;       // the groove runs from here ...
const float FILL_RIGHT = 593.0;    // ... to here, with round ends
const float FILL_RADIUS = 4.0;     // half its height, centred on the track's middle
const vec3 LOW = vec3(0.70, 0.38, 0.18);   // fill colour at the left end (quiet) ...
const vec3 HIGH = vec3(1.00, 0.86, 0.68);  // ... and at the right end (loud)
const float SHEEN = 0.22;          // the fill's upper half is this much brighter
const float HEAD_GAIN = 0.55;      // the white light at the fill's leading edge ...
const float HEAD_WIDTH = 5.0;      // ... and its spread in pixels
const float HOVER_GAIN = 1.25;     // hovered: the fill is brighter ...
const float HOVER_FRAME = 0.35;    // ... so is the frame ...
const float HALO = 0.55;           // ... and the fill glows into the margin
const float HALO_WIDTH = 2.6;

void main()
{
    vec2 uv = gl_TexCoord[0].xy;
    vec2 p = uv * vec2(TRACK_WIDTH, TRACK_HEIGHT);
    vec4 track = texture2D(texture, uv);
    float progress = clamp(u_progress, 0.0, 1.0);
    float lit = step(0.0001, progress);
    float r = FILL_RADIUS;
    float cy = TRACK_HEIGHT * 0.5;

    // Coverage of the groove (a capsule) and of its filled part, antialiased over one pixel.
    float sx = clamp(p.x, FILL_LEFT + r, FILL_RIGHT - r);
    float inside = clamp(0.5 - (length(vec2(p.x - sx, p.y - cy)) - r), 0.0, 1.0);
    float end = mix(FILL_LEFT, FILL_RIGHT, progress);
    float filled = inside * clamp(end - p.x + 0.5, 0.0, 1.0);

    float along = (p.x - FILL_LEFT) / (FILL_RIGHT - FILL_LEFT);
    vec3 colour = mix(LOW, HIGH, along) * (1.0 + SHEEN * (1.0 - smoothstep(cy - r, cy + r, p.y)));
    float h = (p.x - end) / HEAD_WIDTH;
    colour += vec3(HEAD_GAIN * exp(-0.5 * h * h) * lit);
    colour = clamp(colour * mix(1.0, HOVER_GAIN, u_hover), 0.0, 1.0);

    // The fill covers the glass; premultiplied sums from here on.
    vec3 rgb = mix(clamp(track.rgb * (1.0 + HOVER_FRAME * u_hover), 0.0, 1.0) * track.a, colour, filled);
    float a = mix(track.a, 1.0, filled);

    // Hovered: a soft glow around the filled part, in the track's margin and the empty glass.
    float qx = clamp(p.x, FILL_LEFT + r, max(end - r, FILL_LEFT + r));
    float hd = max(length(vec2(p.x - qx, p.y - cy)) - r, 0.0) / HALO_WIDTH;
    float halo = u_hover * lit * HALO * exp(-0.5 * hd * hd);
    rgb += HIGH * halo * (1.0 - a);
    a += halo * (1.0 - a);

    gl_FragColor = gl_Color * vec4(rgb / max(a, 0.0001), a);
}
