#pragma once
// Standard output that keeps the reason of its first failure, so that output lost to a full disc
// or a closed file is reported instead of ending in success.

#include <string>

class StandardOutput {
public:
    void Write(const std::string& text);
    // Flushes what is buffered; false with the reason when any of the output was lost.
    bool Flush(std::string& reason);

private:
    int error_ = 0;
};
