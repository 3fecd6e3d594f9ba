#pragma once
// Engine classes that scripts can name; the class tree
// is the one scripts see.

#include "2d/Grid.h"
