#pragma once

#include <QString>

// The folder that holds the program, without a final '/'.
QString ProgramFolder();

// The path of one of the program's own data files (the button pictures): beside
// the program, where a build puts them, or else in the share folder of an
// installed program, ../share/kadrix. When neither holds it, the path beside
// the program, so that a report names the program's own folder.
QString ProgramDataFile(const QString& name);
