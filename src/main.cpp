#include <cstdio>

int main() {
    std::puts("KADRIX: the wizard screens are not built yet.");
    return 0;
}
