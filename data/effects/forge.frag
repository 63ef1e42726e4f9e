#version 120
// The enemy forges. Each forge's picture (forge_green.png, forge_blue.png, forge_red.png, made by
// tools/art/make_station.py) is drawn through this shader into the forge's own render texture every
// frame. The shader is shared by the three forges, so every colour comes from the picture: the shader
// only moves it. It turns the two rotor rings in opposite directions, swirls the portal in the middle,
// lets the portal breathe and send rings of light outwards, and makes the rotor's emitters flicker.
//
// The picture is laid out in rings around its centre (radii in texels of the 375 x 375 picture): the
// portal inside PORTAL_EDGE, the inner rotor up to INNER_EDGE, the outer rotor up to OUTER_EDGE and the
// static frame beyond. The edges lie in dark grooves of the picture, where the seams do not show.

uniform sampler2D u_texture; // the forge's picture
uniform float u_time;        // seconds

const float SIZE = 375.0;
const float PORTAL_EDGE = 62.0;
const float INNER_EDGE = 87.0;
const float OUTER_EDGE = 120.0;

const float PORTAL_SPIN = 0.85;  // radians per second, clockwise on screen
const float INNER_SPIN = -0.55;
const float OUTER_SPIN = 0.16;
const float SWIRL = 0.7;         // how much more the portal's middle turns than its rim, at most

vec2 turn(vec2 p, float angle)
{
    float c = cos(angle), s = sin(angle);
    return vec2(c * p.x + s * p.y, -s * p.x + c * p.y);
}

vec4 pictureAt(vec2 p)
{
    return texture2D(u_texture, p / SIZE + 0.5);
}

void main()
{
    vec2 p = (gl_TexCoord[0].xy - 0.5) * SIZE;
    float r = length(p);
    float t = u_time;

    float portal = 1.0 - smoothstep(PORTAL_EDGE - 1.0, PORTAL_EDGE + 1.0, r);
    float still = smoothstep(OUTER_EDGE - 1.0, OUTER_EDGE + 1.0, r);
    float outer = smoothstep(INNER_EDGE - 1.0, INNER_EDGE + 1.0, r) - still;
    float inner = 1.0 - portal - outer - still;

    float depth = 1.0 - clamp(r / PORTAL_EDGE, 0.0, 1.0);
    float swirl = PORTAL_SPIN * t + SWIRL * depth * depth * sin(0.4 * t);
    float outerAngle = OUTER_SPIN * t;
    vec2 onOuter = turn(p, outerAngle);

    vec4 colour = still * pictureAt(p)
                + outer * pictureAt(onOuter)
                + inner * pictureAt(turn(p, INNER_SPIN * t))
                + portal * pictureAt(turn(p, swirl));

    // The portal breathes, and rings of its own light run outwards from the eye.
    float ring = pow(0.5 + 0.5 * sin(0.42 * r - 3.2 * t), 6.0) * (1.0 - depth);
    float breath = 0.88 + 0.12 * sin(1.9 * t);
    colour.rgb *= mix(1.0, breath + 0.55 * ring, portal);

    // The emitters on the outer rotor flicker one after another as the ring turns.
    float lit = smoothstep(0.75, 0.98, max(colour.r, max(colour.g, colour.b)));
    float chase = sin(4.0 * t - atan(onOuter.y, onOuter.x));
    colour.rgb *= 1.0 + outer * lit * 0.25 * chase;
    colour.rgb = min(colour.rgb, vec3(1.0));

    // The result is drawn into a cleared render texture with alpha blending, which multiplies the
    // colour by alpha once, and that texture is alpha-blended into the world, which does it again.
    // Writing the square root of the alpha makes the two together come out as the picture's own alpha.
    gl_FragColor = vec4(colour.rgb * gl_Color.rgb, sqrt(colour.a * gl_Color.a));
}
