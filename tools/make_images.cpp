// make_images OUTPUT.zip: draws every image of the tower art and writes the archive.
#include "lib/ImageSet.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.zip\n", argv[0]);
        return 2;
    }
    std::string error;
    if (!vhtools::ImageSet::writeArchive(argv[1], &error)) {
        std::fprintf(stderr, "make_images: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
