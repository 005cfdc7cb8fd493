/*
 * Passes the command line to OrvelleMain, whose result becomes the exit status.
 */
#include "app/shell/VoEntry.h"

int main(int argc, char** argv) {
    return OrvelleMain(argc, argv);
}
