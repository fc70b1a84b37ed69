/*
 * Maps an arrival order to its word; a value outside the enumerators gives FIFO.
 */
#include "dds/model/file_keywords.hpp"

namespace dds {

std::string_view arrival_order_name(ArrivalOrder order) {
  switch (order) {
  case ArrivalOrder::Fifo: return "FIFO";
  case ArrivalOrder::Lifo: return "LIFO";
  case ArrivalOrder::Fcfo: return "FCFO";
  }
  return "FIFO";
}

} // namespace dds
