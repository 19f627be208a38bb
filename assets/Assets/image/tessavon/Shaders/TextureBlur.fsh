// One pass of a separable Gaussian blur: the centre weight plus radius - 1
// mirrored neighbours along one direction.
#ifdef GL_ES
precision mediump float;
#endif

varying vec4 v_fragmentColor;
varying vec2 v_texCoord;

uniform sampler2D u_texture;  // the image being blurred, bound by the sprite
uniform vec2 pixelSize;       // one step in texture units
uniform vec2 direction;       // (1, 0) across, (0, 1) down
uniform int radius;           // weights in use
uniform float weights[64];

void main()
{
    vec4 centre = texture2D(u_texture, v_texCoord);
    if (radius < 1) {
        gl_FragColor = centre * v_fragmentColor;
        return;
    }
    vec4 sum = centre * weights[0];
    for (int i = 1; i < 64; ++i) {
        if (i >= radius) {
            break;
        }
        vec2 offset = direction * pixelSize * float(i);
        sum += texture2D(u_texture, v_texCoord + offset) * weights[i];
        sum += texture2D(u_texture, v_texCoord - offset) * weights[i];
    }
    gl_FragColor = sum * v_fragmentColor;
}
