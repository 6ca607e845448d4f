#include "generate/start_page.h"

// Stub: being written.
QString AuthorSiteAddress() { return QStringLiteral(KADRIX_AUTHOR_SITE_ADDRESS); }
void WriteStartPageHeader() {}
void WriteStartPageEntry(qint16) {}
void WriteStartPageClosing() {}
