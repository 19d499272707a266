/*
 * Takes the page address from the settings, or the built-in one when that is empty, and logs and
 * remembers it.
 */
#include "platform/services/store_page.h"

#include "platform/core/log.h"
#include "platform/core/settings.h"

namespace ls {

std::string StorePage::Url() {
    std::string url = Settings::Get().GetString(kUrlKey);
    return url.empty() ? kDefaultUrl : url;
}

void StorePage::Open() {
    lastOpened_ = Url();
    LogInfo("STORE", "store page: " + lastOpened_);
}

}  // namespace ls
