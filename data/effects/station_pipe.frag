#version 120
// The station's energy pipes. The pipe's picture (station_pipe.png) is the hull, pointing right from
// the station (left end) to its forge (right end), with a mostly clear glass channel along its middle.
// Under the glass the shader lays the energy: station_pipe_mask.png, repeated along the pipe and
// scrolled towards the forge. The mask's rows match the picture's rows; its channels are
//     red    energy packets (a bright head with a fading tail) and their soft halo
//     green  thin braided filaments, scrolled faster than the packets
//     blue   the channel's steady glow, which also marks the channel's rows
// The energy starts the station's cyan and turns to the renderer's colour (the colour of the forge the
// pipe feeds) on its way; the hull itself is not tinted, only the opacity applies to it.

uniform sampler2D u_texture; // the pipe's picture
uniform sampler2D u_mask;    // the energy pattern; repeated, so it can be sampled beyond 0..1
uniform float u_time;        // seconds

const vec3 STATION_CYAN = vec3(0.42, 0.92, 1.00);
const vec3 CHANNEL_DARK = vec3(0.01, 0.035, 0.05); // the inside of the channel, where no energy is
const float REPEATS = 8.0;         // mask repeats along the pipe (the mask is 1/8 of the pipe long)
const float PACKET_SPEED = 1.5;    // mask lengths per second
const float FILAMENT_SPEED = 2.6;
const float END_FADE = 0.035;      // the energy fades in and out over this share of the pipe at each end
const float SPILL = 0.22;          // how much of the energy's light falls on the rails

void main()
{
    vec2 uv = gl_TexCoord[0].xy;
    vec4 hull = texture2D(u_texture, uv);

    float along = uv.x * REPEATS;
    vec4 packets = texture2D(u_mask, vec2(along - u_time * PACKET_SPEED, uv.y));
    vec4 filaments = texture2D(u_mask, vec2(2.0 * along - u_time * FILAMENT_SPEED + 0.37, uv.y));

    float ends = smoothstep(0.0, END_FADE, uv.x) * smoothstep(1.0, 1.0 - END_FADE, uv.x);
    float swell = 0.8 + 0.2 * sin(1.1 * u_time - 14.0 * uv.x);
    float energy = (0.32 * packets.b + 1.25 * swell * packets.r + 0.5 * filaments.g) * ends;

    vec3 tint = mix(STATION_CYAN, gl_Color.rgb, smoothstep(0.08, 0.75, uv.x));
    vec3 light = mix(tint, vec3(1.0), 0.55 * clamp(energy - 0.6, 0.0, 1.0)) * energy;
    float lightAlpha = clamp(max(light.r, max(light.g, light.b)), 0.0, 1.0);

    // Energy in the dark channel under the glass, the hull over it, and a little of the light on top
    // of the hull.
    float channel = smoothstep(0.0, 0.25, packets.b);
    vec3 under = light + CHANNEL_DARK * channel * (1.0 - lightAlpha);
    float underAlpha = max(lightAlpha, channel);
    vec3 premultiplied = hull.rgb * hull.a + under * (1.0 - hull.a) + light * SPILL * hull.a;
    float alpha = hull.a + underAlpha * (1.0 - hull.a);
    alpha = clamp(max(alpha, max(premultiplied.r, max(premultiplied.g, premultiplied.b))), 0.0, 1.0);
    vec3 straight = alpha > 0.0 ? min(premultiplied / alpha, vec3(1.0)) : vec3(0.0);
    gl_FragColor = vec4(straight, alpha * gl_Color.a);
}
