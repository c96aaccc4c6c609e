// stb_image, compiled once for the tests that read screenshots back from disk.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
