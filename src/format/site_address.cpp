/*
 * Gives the site address constant as a QString, decoded from UTF-8.
 */
#include "format/site_address.h"

#include "site_address_value.h"

QString AuthorSiteAddress() {
    return QString::fromUtf8(AuthorSiteAddressValue);
}
