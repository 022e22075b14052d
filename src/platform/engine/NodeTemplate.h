#pragma once

#include <functional>
#include <string>

namespace lexiloop {

class Node;

// A template of scene objects: a name and a factory that builds one fresh instance into the node
// it is given (children, parts, behaviours).
struct NodeTemplate {
    std::string name;
    std::function<void(Node& instance)> build;
};

}  // namespace lexiloop
