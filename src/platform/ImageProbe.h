#pragma once
// Whether downloaded bytes are a picture the game can show.

#include <vector>

class ImageProbe {
public:
    // The bytes decode into an image with a size. Without the image decoder (a build without
    // SDL2_image) only the file signature of PNG, JPEG, GIF or WebP is checked.
    static bool decodes(const std::vector<char>& bytes);
    static bool hasImageSignature(const std::vector<char>& bytes);
};
