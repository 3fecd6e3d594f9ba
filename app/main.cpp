/*
 * Process entry point; the result of run_host becomes the exit code.
 */
#include "AppDelegate.h"

int main() { return run_host(); }
