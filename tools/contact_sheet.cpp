// contact_sheet ARCHIVE.zip OUTPUT.png: one picture of every image in the archive.
#include "lib/ContactSheet.h"
#include "lib/ZipArchive.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s ARCHIVE.zip OUTPUT.png\n", argv[0]);
        return 2;
    }
    std::vector<vhtools::ZipEntry> entries;
    std::string error;
    if (!vhtools::ZipArchive::read(argv[1], &entries, &error) ||
        !vhtools::ContactSheet::write(entries, argv[2], &error)) {
        std::fprintf(stderr, "contact_sheet: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
