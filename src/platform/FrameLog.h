#pragma once

#include <cstdio>
#include <filesystem>
#include <string_view>

namespace lexiloop {

// A text file written a line at a time and flushed after each, so a program watching it (a
// benchmark driving the window) reads every frame as it happens. Nothing is written when the
// file cannot be opened.
class FrameLog {
public:
    explicit FrameLog(const std::filesystem::path& path);
    ~FrameLog();
    FrameLog(const FrameLog&) = delete;
    FrameLog& operator=(const FrameLog&) = delete;

    bool ok() const { return file_ != nullptr; }
    void Line(std::string_view text);

private:
    std::FILE* file_ = nullptr;
};

}  // namespace lexiloop
