#pragma once

#include "model/section.h"

// One row of table `location`.
class Location : public Section
{
public:
    Location() : Section(SectionKind::Location) {}
};
