#pragma once

class LightSourceDetail;

// A light that a layer file's light record can set up.
class LightSource {
public:
    virtual ~LightSource() = default;
    virtual bool initWithLightSourceDetail(LightSourceDetail* detail) = 0;
};
