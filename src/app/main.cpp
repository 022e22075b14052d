#include <cstdio>

int main() {
    std::puts("lexiloop " LEXILOOP_VERSION);
    return 0;
}
