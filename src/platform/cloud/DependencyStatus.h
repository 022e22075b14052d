#pragma once

namespace lexiloop {

// Whether the cloud services can be used on this machine.
enum class DependencyStatus {
    Available,
    UnavailableOther,
};

}  // namespace lexiloop
