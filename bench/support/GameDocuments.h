#pragma once

#include <cstdint>
#include <string>

namespace Vorn::Bench {

// Documents of the size the game saves: the public one holds level, resources and five
// character states (about 400 bytes), the private one the revision, the tutorial step, the
// revenge amount, a few steal-spin entries and the name (about 500 bytes).
inline std::string PrivateDocument(int64_t revision) {
    static const std::string rest =
        R"(,"TutorialStep":14,"RevengeAmount":125000,"StealSpins":[{"FbId":"100004471234567","Until":1766512345000},)"
        R"({"FbId":"100004479876543","Until":1766513345000},{"FbId":"100004471111111","Until":1766514345000}],)"
        R"("LoginRewardTaken":true,"Name":"Vincenzo \"The Spinner\" Moretti","Settings":{"Music":true,"Sound":true,)"
        R"("Notifications":true,"Language":"en"},"LastSeen":1766500000000,"Device":"android-14-pixel-7a"})";
    return R"({"Revision":)" + std::to_string(revision) + rest;
}
inline const std::string& PublicDocument() {
    static const std::string document =
        R"({"Stars":1834,"Level":27,"Coins":48211930,"Energy":36,"Shields":3,"Name":"Vincenzo Moretti","Characters":[)"
        R"({"Id":0,"Upgrade":4,"Hits":2},{"Id":1,"Upgrade":3,"Hits":0},{"Id":2,"Upgrade":5,"Hits":1},)"
        R"({"Id":3,"Upgrade":2,"Hits":0},{"Id":4,"Upgrade":4,"Hits":3}],"Territory":"Little Italy","Picture":)"
        R"("https://graph.example.invalid/100004471234567/picture?type=large"})";
    return document;
}

}  // namespace Vorn::Bench
