// The single translation unit that compiles the stb libraries the platform uses.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO  // files are written through our own handle
#include <stb_image_write.h>
