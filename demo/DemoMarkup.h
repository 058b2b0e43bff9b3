#pragma once

// The markup the main dialog gives its view.
extern const char kDemoMarkup[];
