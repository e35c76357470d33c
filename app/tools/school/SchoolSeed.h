#pragma once

namespace kuldar {

class SchoolStore;

// The simulated school's first state, from the seed files beside its code (built into the
// program as resources under ":/school/seed"): accounts, the class with its assignments,
// activities, sample and user programs, the browsing vocabulary, announcements, content packs
// and hosted files. Written in one transaction.
class SchoolSeed {
public:
    static void load(SchoolStore& store);
};

}  // namespace kuldar
