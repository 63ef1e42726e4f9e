#version 120
// The hit flash of the enemy ships. The game carries the flash in the red channel of a ship's vertex
// colour (0 ... 1; green, blue and alpha stay full whatever the prefab says): this shader draws the
// ship's picture unchanged at 0 and lit toward a hot white as the flash rises. The boss's flash only
// reaches 0.4.

uniform sampler2D u_texture; // the ship's picture

const vec3 HOT = vec3(1.0, 0.96, 0.9);
const float MOST = 0.85; // how far a full flash lights the picture

void main()
{
    vec4 picture = texture2D(u_texture, gl_TexCoord[0].xy);
    float flash = gl_Color.r;
    gl_FragColor = vec4(mix(picture.rgb, HOT, flash * MOST), picture.a * gl_Color.a);
}
