#pragma once
// A share sheet for tests: keeps every request and answers with the result it is given.
#include <vector>

#include "platform/share/IShareSheet.h"

namespace lexiloop {

class MemoryShareSheet final : public IShareSheet {
public:
    ShareResult Share(const ShareRequest& request) override {
        requests.push_back(request);
        return answer;
    }

    std::vector<ShareRequest> requests;
    ShareResult answer{ShareOutcome::Shared, "Test", "", ""};
};

}  // namespace lexiloop
