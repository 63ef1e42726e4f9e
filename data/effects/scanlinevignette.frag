#version 120
// Orvane's full-screen post-processing pass. The finished world picture is drawn once more over the
// window through this shader: it adds faint scanlines, a soft vignette, the station's hex grid glowing
// faintly toward the screen's edges, and a barely visible flicker of brightness from frame to frame.
// Everything is gentle on purpose: ships, shots and text must stay crisp and bright.

uniform sampler2D u_texture;  // the world picture, window-sized
uniform sampler2D u_grid;     // hexgrid.png: one period of the grid, repeated over the window
uniform vec2 u_resolution;    // window size in pixels
uniform float u_flicker;      // a new random value in 0..1 every frame

const vec3 GRID_COLOUR = vec3(0.40, 0.85, 1.00); // the station's cyan lights
const float GRID_CENTRE = 0.045;                 // grid brightness in the middle of the screen
const float GRID_EDGE = 0.14;                    // ... and at the edges
const float SCANLINE_DEPTH = 0.08;               // darkest scanline row: 8 % darker
const float VIGNETTE_DEPTH = 0.22;               // dark corners: at most 22 % darker
const float VIGNETTE_KEEP = 0.55;                // ... and white ones only 10 %
const float FLICKER_DEPTH = 0.03;                // brightness moves within +-1.5 %

// The grid's tile as tools/art/hexgrid.py draws it: one period of PERIOD pixels of a 1920 x 1080 window,
// laid from the window's centre and stretched with the window; its own fade toward the edges rises from
// CENTRE_LEVEL in the middle to 1 in LEVELS steps.
const vec2 GRID_DESIGN = vec2(1920.0, 1080.0);
const vec2 GRID_PERIOD = vec2(56.0, 96.99484522);
const float GRID_CENTRE_LEVEL = 0.42;
const float GRID_LEVELS = 24.0;

float gridFade(vec2 uv)
{
    float distance = length(uv * 2.0 - 1.0) / sqrt(2.0);
    float fade = GRID_CENTRE_LEVEL + (1.0 - GRID_CENTRE_LEVEL) * smoothstep(0.15, 0.85, distance);
    return floor(fade * GRID_LEVELS + 0.5) / GRID_LEVELS;
}

void main()
{
    vec2 uv = gl_TexCoord[0].xy;
    vec3 colour = texture2D(u_texture, uv).rgb;

    // Distance from the centre of the screen: 0 in the middle, 1 at the middle of each edge, 1.41 in
    // the corners, so the vignette follows the window's shape.
    vec2 screen = gl_FragCoord.xy / u_resolution;
    float fromCentre = length(screen * 2.0 - 1.0);

    // Hex grid, added as light: strongest toward the edges and where the picture is dark, so it tints
    // empty space and leaves bright sprites and text alone. The grid may be grey or alpha-masked.
    // The tile repeats (the texture wraps, so its bilinear filter joins the copies without a seam).
    vec4 gridTexel = texture2D(u_grid, fract((uv - 0.5) * GRID_DESIGN / GRID_PERIOD));
    float grid = gridTexel.r * gridTexel.a * gridFade(uv);
    float luma = dot(colour, vec3(0.299, 0.587, 0.114));
    float gridStrength = mix(GRID_CENTRE, GRID_EDGE, smoothstep(0.25, 1.3, fromCentre));
    colour += GRID_COLOUR * (grid * gridStrength * (1.0 - luma));

    // Scanlines: about 360 of them at any window height, one darker row every 2 rows at 720p, every
    // 3 at 1080p and every 4 at 1440p, with soft shoulders where there is room for them.
    float period = max(2.0, floor(u_resolution.y / 360.0 + 0.5));
    float row = mod(floor(gl_FragCoord.y), period);
    float dip = 1.0 - min(row, period - row) / (0.5 * period);
    colour *= 1.0 - SCANLINE_DEPTH * dip * dip;

    // Vignette: the middle of the screen is untouched and the corners fall off softly. Bright pixels
    // are darkened less, so text in the corners (where the HUD lives) keeps its contrast.
    float vignette = VIGNETTE_DEPTH * smoothstep(0.55, 1.5, fromCentre);
    colour *= 1.0 - vignette * (1.0 - VIGNETTE_KEEP * luma);

    // Flicker.
    colour *= 1.0 + (u_flicker - 0.5) * FLICKER_DEPTH;

    gl_FragColor = vec4(colour * gl_Color.rgb, 1.0);
}
