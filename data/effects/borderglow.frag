#version 120
// The glowing outline of the title logo on the main menu. mainlogo_border.png is drawn through this
// shader, added onto the logo: the outline glows steadily, breathing and shimmering a little, and every
// few seconds a slanted band of light sweeps across the title from left to right, turning the outline
// near-white where it passes.
//
// u_mask (sweepmask.png) is read at the same coordinates as the outline:
//   red    the sweep's phase there, 0 at the left of the title to 1 at its right
//   green  how bright the sweep is there (brightest across the letters' upper half)
//   blue   the phase of the shimmer, so the outline does not pulse all in step
// tools/art/menu_art.py has a numpy copy of these sums (borderglow_preview) for the menu mock-ups: it
// reads the constants below, so change them here and the mock-ups follow.

uniform sampler2D texture;  // mainlogo_border.png
uniform sampler2D u_mask;   // sweepmask.png
uniform float u_time;       // seconds, growing

const float SWEEP_PERIOD = 6.0;    // a sweep starts every 6 s ...
const float SWEEP_DURATION = 1.7;  // ... and takes 1.7 s to cross the title
const float SWEEP_WIDTH = 0.06;    // the band's softness, in phase units (the title is 1.0 wide)
const float SWEEP_MARGIN = 3.5;    // the band starts and ends this many widths off the title
const float SWEEP_GAIN = 1.6;      // how much brighter the outline gets in the band ...
const float SWEEP_WHITE = 0.55;    // ... and how much white light the band adds
const float STEADY = 0.85;         // the outline's brightness between sweeps
const float BREATH_DEPTH = 0.10;   // the whole outline breathes by +-10 % ...
const float BREATH_SPEED = 1.2;    // ... at this many radians a second
const float SHIMMER_DEPTH = 0.08;  // and shimmers by +-8 %, unevenly along the letters
const float SHIMMER_SPEED = 2.3;

void main()
{
    vec2 uv = gl_TexCoord[0].xy;
    vec4 border = texture2D(texture, uv);
    vec3 mask = texture2D(u_mask, uv).rgb;
    vec3 light = border.rgb * border.a;

    // Where the band's centre is: off the title on the left at the start of each period, off it on
    // the right after SWEEP_DURATION, and far beyond it (dark) for the rest of the period.
    float t = mod(u_time, SWEEP_PERIOD) / SWEEP_DURATION;
    float reach = SWEEP_WIDTH * SWEEP_MARGIN;
    float head = -reach + (1.0 + 2.0 * reach) * t;
    float d = (mask.r - head) / SWEEP_WIDTH;
    float sweep = exp(-0.5 * d * d) * mask.g;

    float breath = 1.0 + BREATH_DEPTH * sin(u_time * BREATH_SPEED);
    float shimmer = 1.0 + SHIMMER_DEPTH * sin(u_time * SHIMMER_SPEED + mask.b * 6.2831853);
    vec3 colour = light * (STEADY * breath * shimmer + SWEEP_GAIN * sweep);
    colour += vec3(SWEEP_WHITE * sweep * max(light.r, max(light.g, light.b)));

    // Light on black as straight colour and alpha, so it adds the same light whether the game draws it
    // additively or alpha-blended; the vertex colour still fades it.
    colour = clamp(colour, 0.0, 1.0);
    float alpha = max(colour.r, max(colour.g, colour.b));
    gl_FragColor = gl_Color * vec4(colour / max(alpha, 0.0001), alpha);
}
