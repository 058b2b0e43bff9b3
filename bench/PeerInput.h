#pragma once
// What every peer takes alike: the view orvanto-render is given in the comparison, and the
// document read whole from its file.

#include <string>

constexpr int kPeerViewWidth = 810;
constexpr int kPeerViewHeight = 610;

// The file's bytes in text; false when it cannot be read.
bool ReadPeerFile(const char* path, std::string& text);
