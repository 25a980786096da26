/*
 * Converts BodyType to and from JSON through FieldTraits, and checks that a value which is neither
 * a known name nor a number is refused with FieldError.
 */
#include <gtest/gtest.h>

#include "engine/data/FieldTraits.h"
#include "engine/physics/Body.h"

namespace engine {
namespace {

using Traits = FieldTraits<BodyType>;

TEST(EnumField, ReadsNamesAndNumbersAndWritesNames) {
    BodyType type = BodyType::Dynamic;
    Traits::FromJson("Static", type, nullptr);
    EXPECT_EQ(type, BodyType::Static);
    Traits::FromJson(1, type, nullptr);  // files written before the names keep working
    EXPECT_EQ(type, BodyType::Kinematic);
    EXPECT_EQ(Traits::ToJson(BodyType::Static), "Static");
}

TEST(EnumField, AnUnknownNameListsTheChoices) {
    BodyType type = BodyType::Dynamic;
    // Caught by hand because the message is checked too; FAIL ends the test if nothing was thrown.
    try {
        Traits::FromJson("Solid", type, nullptr);
        FAIL() << "read";
    } catch (const FieldError& error) {
        EXPECT_STREQ(error.what(), "expected one of \"Dynamic\", \"Kinematic\", \"Static\"");
    }
    EXPECT_THROW(Traits::FromJson(true, type, nullptr), FieldError);
    // Both refused reads left the field at its earlier value.
    EXPECT_EQ(type, BodyType::Dynamic);
}

}  // namespace
}  // namespace engine
