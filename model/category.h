#pragma once

#include "model/section.h"

// One row of table `category`.
class Category : public Section
{
public:
    Category() : Section(SectionKind::Category) {}
};
