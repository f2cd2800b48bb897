// PNG and JPEG data: the size from the header alone, then the full decode.

#include "FuzzSupport.h"
#include "engine/platform/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUpEngine();
    int w = 0, h = 0;
    eng::Image::readSizeFromData(data, size, &w, &h);
    eng::Image image;
    image.initWithImageData(data, size, "fuzz");
    return 0;
}
