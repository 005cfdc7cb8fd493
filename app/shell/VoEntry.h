// The program's entry: runs the start-up lists, the application, and the tear-down lists.
#pragma once

int OrvelleMain(int argc, char** argv);
