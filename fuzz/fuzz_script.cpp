// A host script: the timed command lines the desktop host reads.

#include <vector>

#include "FuzzSupport.h"
#include "Host.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> errors;
    host::parseScript(fuzz::text(data, size), errors);
    return 0;
}
