#pragma once

#include <cctype>
#include <string>

// Names a parameterised test after its case's `name`, a sentence: letters and
// digits stay, everything else becomes '_', as the test framework requires.
//   INSTANTIATE_TEST_SUITE_P(Cases, SomeTable, ::testing::Values(...), CaseName());
struct CaseName
{
    template <typename Info>
    std::string operator()(const Info& info) const
    {
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    }
};
