#pragma once

#include <QString>

// The web address of the program maker's site that every start page links to
// and the about box shows.
QString AuthorSiteAddress();
