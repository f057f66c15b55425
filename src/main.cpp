#include <cstdio>

int main() {
    std::puts("linkfall");
    return 0;
}
