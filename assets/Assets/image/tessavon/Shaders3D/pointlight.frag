// Per-pixel point lights over a normal map. The sprite's image and its normal
// map share one layout, so both are read at the same texture coordinate.
#ifdef GL_ES
precision mediump float;
#endif

varying vec4 v_fragmentColor;
varying vec2 v_texCoord;

uniform sampler2D u_texture;        // the sprite's own image, bound by the sprite
uniform sampler2D u_normals;

uniform int u_lightsNumber;
uniform vec3 u_lightPos[100];       // in the sprite's space; z is the height
uniform vec3 u_lightColor[100];     // 0..1
uniform float u_cutoffRadius[100];  // no light beyond it
uniform float u_halfRadius[100];    // fraction of the cut-off at half strength
uniform float u_brightness[100];
uniform vec3 u_ambientColor;

uniform vec2 u_contentSize;
uniform vec2 u_spritePosInSheet;
uniform vec2 u_spriteSizeRelToSheet;
uniform vec2 u_spriteOffset;
uniform int u_spriteRotated;

void main()
{
    vec4 texel = texture2D(u_texture, v_texCoord);

    // Where this fragment lies in the sprite's untrimmed content, in points.
    vec2 inFrame = (v_texCoord - u_spritePosInSheet) / u_spriteSizeRelToSheet;
    if (u_spriteRotated == 1) {
        inFrame = vec2(1.0 - inFrame.y, inFrame.x);
    }
    vec2 fragmentPos = vec2(inFrame.x, 1.0 - inFrame.y) * u_contentSize + u_spriteOffset;

    vec3 normal = normalize(texture2D(u_normals, v_texCoord).rgb * 2.0 - 1.0);
    vec3 diffuse = vec3(0.0);
    for (int i = 0; i < 100; ++i) {
        if (i >= u_lightsNumber) {
            break;
        }
        vec3 toLight = u_lightPos[i] - vec3(fragmentPos, 0.0);
        float reach = clamp(length(toLight) / u_cutoffRadius[i], 0.0, 1.0);
        // 1 at the light, 0.5 at the half radius, 0 at the cut-off.
        float falloff = log(0.5) / log(u_halfRadius[i]);
        float attenuation = 1.0 - pow(reach, falloff);
        float facing = max(dot(normal, normalize(toLight)), 0.0);
        diffuse += u_lightColor[i] * facing * attenuation * u_brightness[i];
    }

    gl_FragColor = vec4(texel.rgb * (u_ambientColor + diffuse), texel.a) * v_fragmentColor;
}
