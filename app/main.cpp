#include "engine/app/Runtime.h"
int main() {
    Engine::Runtime rt;
    rt.RunFrames(10);
    return 0;
}
