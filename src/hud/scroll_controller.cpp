/*
 * Shows a list of objects page by page, wrapping at both ends. Each move hides the current page,
 * shifts currentIndex by a page and shows the new one, so that index must change only between the
 * two show_page calls.
 */
#include "hud/scroll_controller.h"

#include <algorithm>

namespace holdout {

// Shows the first page whatever currentIndex holds, so it should start at 0.
void ScrollController::start() {
    for (size_t i = 0; i < elements.size(); ++i)
        set_active(elements[i], static_cast<int>(i) < elementsToShow);
}

void ScrollController::show_page(bool shown) {
    const int count = static_cast<int>(elements.size());
    for (int i = currentIndex; i < currentIndex + elementsToShow; ++i)
        if (i >= 0 && i < count) set_active(elements[static_cast<size_t>(i)], shown);
}

void ScrollController::NextElements() {
    if (elementsToShow <= 0) return;
    show_page(false);
    currentIndex += elementsToShow;
    if (currentIndex >= static_cast<int>(elements.size())) currentIndex = 0;
    show_page(true);
}

// With 9 entries and 3 a page, going back from 0 gives -3, which wraps to 6, the last page.
void ScrollController::PreviousElements() {
    if (elementsToShow <= 0) return;
    show_page(false);
    currentIndex -= elementsToShow;
    if (currentIndex < 0) currentIndex = std::max(0, static_cast<int>(elements.size()) - elementsToShow);
    show_page(true);
}

}  // namespace holdout
