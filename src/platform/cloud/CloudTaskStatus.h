#pragma once

namespace lexiloop {

// How an asynchronous cloud operation ended.
enum class CloudTaskStatus {
    Completed,
    Cancelled,
    Faulted,
};

}  // namespace lexiloop
