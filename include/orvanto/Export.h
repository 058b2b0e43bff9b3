#pragma once
// Marks what liborvanto and liborvanto-gtk export; they are built with everything else hidden.

#define ORVANTO_API __attribute__((visibility("default")))
