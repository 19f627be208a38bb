#include <cstdio>

int main() {
    std::puts("quazzle2-desktop: not yet wired");
    return 0;
}
