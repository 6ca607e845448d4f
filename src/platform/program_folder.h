#pragma once

#include <QString>

// The folder that holds the program, without a final '/'.
QString ProgramFolder();
