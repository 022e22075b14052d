#include "platform/FrameLog.h"

namespace lexiloop {

FrameLog::FrameLog(const std::filesystem::path& path) : file_(std::fopen(path.c_str(), "w")) {}

FrameLog::~FrameLog() {
    if (file_) std::fclose(file_);
}

void FrameLog::Line(std::string_view text) {
    if (!file_) return;
    std::fwrite(text.data(), 1, text.size(), file_);
    std::fputc('\n', file_);
    std::fflush(file_);
}

}  // namespace lexiloop
