/*
 * Writes one small fragment shader at a time to a temporary folder, loads it through a fresh
 * ShaderAsset and checks whether names() finds u_time in it as a complete identifier.
 */
#include "support/AssetFiles.hpp"
#include "support/TempFolder.hpp"

#include <kobal/System/Assets/ShaderAsset.hpp>

#include <gtest/gtest.h>

#include <string>

TEST(ShaderAssetTest, NamesOnlyWholeIdentifiers)
{
    // Longer names that merely contain u_time, such as u_timeScale and old_u_time, must not match.
    // The second shader does, although main() never reads the uniform.
    const struct
    {
        const char* body;
        bool namesTime;
    } cases[] = {
        {"uniform float u_time;\nvoid main() { gl_FragColor = vec4(u_time); }", true},
        {"uniform float u_time;\nvoid main() { gl_FragColor = vec4(1.0); } // u_time unused", true},
        {"uniform float u_timeScale;\nvoid main() { gl_FragColor = vec4(u_timeScale); }", false},
        {"uniform float old_u_time;\nvoid main() { gl_FragColor = vec4(old_u_time); }", false},
        {"uniform float u_tim;\nvoid main() { gl_FragColor = vec4(u_tim); }", false},
    };
    test::TempFolder folder;
    for (const auto& c : cases)
    {
        test::writeText(folder.file("probe.frag"), std::string("#version 120\n") + c.body + "\n");
        kb::ShaderAsset asset(folder.file("probe.frag"));
        ASSERT_TRUE(asset.load()) << c.body;
        EXPECT_EQ(asset.names("u_time"), c.namesTime) << c.body;
    }
}
