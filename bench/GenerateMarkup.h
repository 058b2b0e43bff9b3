#pragma once

#include <cstddef>

#include "platform/base/CString.h"

// A document of about `bytes` bytes: paragraphs of words with a tag every 40 bytes or so (bold,
// italic, font colour and size, links, br, aligned paragraphs) and entities. The same size gives
// the same document.
CString GenerateMarkup(std::size_t bytes);
