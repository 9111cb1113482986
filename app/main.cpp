#include "app/run.h"

int main(int argc, char** argv) { return pigmix::runPigmix(argc, argv); }
