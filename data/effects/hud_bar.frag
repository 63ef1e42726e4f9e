#version 120
// The fill of an interface bar (energy, flux, boss health).
//
// The bar's texture holds two pictures of the bar, one above the other: the bar lit from end to end in
// the top half and its empty track in the bottom half. The prefab draws the sprite at half height, and
// this shader shows the lit picture up to the fill level and the track beyond it, with a bright front
// where they meet and a slow gleam running through the lit part toward the front.
//
// The fill runs over the middle of the texture's width, from SPAN_START to SPAN_END (the rest is glow;
// tools/art/interface.py draws the bars to match). A bar with u_fluxbar < 0 fills from its left end
// (energy, boss), one with u_fluxbar > 0 from its right end (flux). The game sets u_progress to the
// shown fraction times FULL_LEFT or FULL_RIGHT respectively.

uniform sampler2D texture;  // the two stacked pictures of the bar
uniform float u_progress;   // the fill level, 0 ... FULL_LEFT or FULL_RIGHT
uniform float u_fluxbar;    // its sign picks the end the bar fills from
uniform float u_time;       // seconds

const float SPAN_START = 0.05;
const float SPAN_END = 0.95;
const float FULL_LEFT = 0.45;    // u_progress of a full bar filling from the left
const float FULL_RIGHT = 0.475;  // ... and of one filling from the right
const float LOW = 0.25;          // below this fill a bar filling from the left pulses gently
const float FRONT_GAIN = 0.9;    // brightness of the fill's front

void main()
{
    vec2 uv = gl_TexCoord[0].xy;
    bool fromRight = u_fluxbar > 0.0;
    float fill = clamp(u_progress / (fromRight ? FULL_RIGHT : FULL_LEFT), 0.0, 1.0);

    // Position along the bar from the end it fills from: 0 at that end, 1 at the other.
    float along = (uv.x - SPAN_START) / (SPAN_END - SPAN_START);
    if (fromRight)
        along = 1.0 - along;
    // An empty bar shows no lit glow at its start, a full one all of it past its far end.
    float front = fill <= 0.0 ? -1.0 : (fill >= 1.0 ? 2.0 : fill);

    vec4 lit = texture2D(texture, vec2(uv.x, uv.y * 0.5));
    vec4 track = texture2D(texture, vec2(uv.x, 0.5 + uv.y * 0.5));

    // The bar's body is nearly opaque, its glow faint: a hard cut through the body, a soft one through
    // the glow around it. `pixel` is the width of one screen pixel in `along` units.
    float pixel = max(fwidth(along), 1e-5);
    float body = smoothstep(0.6, 0.9, lit.a);
    float soft = mix(8.0, 0.75, body) * pixel;
    float shown = 1.0 - smoothstep(front - soft, front + soft, along);

    // A gleam sweeping through the lit part toward the front, and a pulse when energy or the boss's
    // health runs low.
    float gleam = 0.5 + 0.5 * sin((along - u_time * 0.22) * 18.0);
    gleam = pow(gleam, 6.0) * 0.18 * body;
    float pulse = !fromRight && fill < LOW && fill > 0.0 ? 0.12 * (0.5 + 0.5 * sin(u_time * 7.0)) : 0.0;
    vec3 litColour = lit.rgb * (1.0 + gleam + pulse);

    // Mix the two pictures in premultiplied form so the glow fades out cleanly.
    vec3 colour = mix(track.rgb * track.a, litColour * lit.a, shown);
    float alpha = mix(track.a, lit.a, shown);

    // The front: a thin bright line across the body, brightest at the fill level.
    float edge = exp(-pow((along - front) / (1.6 * pixel), 2.0)) * body;
    colour += mix(lit.rgb, vec3(1.0), 0.6) * edge * FRONT_GAIN;
    alpha = max(alpha, min(1.0, edge * FRONT_GAIN));

    colour = alpha > 0.0 ? colour / alpha : vec3(0.0);
    gl_FragColor = vec4(min(colour, vec3(1.0)), alpha) * gl_Color;
}
