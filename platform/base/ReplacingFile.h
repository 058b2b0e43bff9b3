#pragma once
// An output file written beside its target and renamed over it only once it is complete: a
// write that fails (a full disk) leaves the old file as it was and no part of the new one.
// A target that is no regular file (a device such as /dev/full, a FIFO, anything under /dev or
// /proc such as /dev/stdout) is written in place, as renaming over it would replace it.

#include <cstdio>
#include <string>

class ReplacingFile {
public:
    ReplacingFile() = default;
    // Removes the temporary file unless it was committed.
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Creates the temporary file in the target's folder; false with the system's reason.
    bool Open(const std::string& path, std::string& reason);
    // Where the bytes go; null before Open or after Commit.
    std::FILE* File() const { return file_; }
    // Flushes the bytes to the disk and renames the file over the target. On failure returns
    // false with the reason and removes the temporary file; the target is untouched.
    bool Commit(std::string& reason);

private:
    void Discard();

    std::FILE* file_ = nullptr;
    std::string target_;
    // Empty when the target is written in place.
    std::string temporary_;
};
