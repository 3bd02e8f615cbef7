/* stb_image's code for the browser build; the desktop build links Debian's
   libstb, which carries the same code. */
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
