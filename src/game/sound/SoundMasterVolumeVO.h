#pragma once

namespace varnholt {

// One master volume over the music. Setting it stores the value and sets the own volume of
// every stored music track again, so that each track's channel takes the new product.
class SoundMasterVolumeVO {
public:
    double volume() const { return volume_; }
    void setVolume(double value);

private:
    double volume_ = 1;
};

}  // namespace varnholt
