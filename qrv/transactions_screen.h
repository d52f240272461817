#pragma once
// Transactions: the log listed by team and week; an entry's descriptions,
// amount and paid flag changed, or the entry voided.

namespace qrv {

struct MainProgram;

void TransactionsScreen(MainProgram& program);

}  // namespace qrv
