// Stands in for libx265 on a medium. Debian's libheif links the x265 HEVC
// encoder for its HEIC writer, so loading libheif loads it, though a player
// only reads HEIC (through libde265). This library takes its name and its one
// entry point, which answers that no encoder is there: libheif then reports
// HEVC encoding as unavailable, and the medium carries 16 MB less of a
// program no reader needs.

#define GLIMM_CONCAT2(a, b) a##b
#define GLIMM_CONCAT(a, b) GLIMM_CONCAT2(a, b)

extern "C" __attribute__((visibility("default"))) const void*
GLIMM_CONCAT(x265_api_get_, GLIMM_X265_BUILD)(int /*bitDepth*/) {
    return nullptr;
}
