// The splash screen with its block letters.
#pragma once
#include <cstdint>
#include <string_view>

namespace frame {

void DrawBigLetter(uint8_t column, uint8_t row, char letter);
// At most 8 letters; letter k (from 1) stands at column + 10 (k - 1).
void DrawBigWord(uint8_t column, uint8_t row, std::string_view word);
void ShowSplashScreen();

}  // namespace frame
