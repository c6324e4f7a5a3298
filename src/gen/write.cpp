// The walk that writes C text: each node's writer lists the steps of its
// text, and the walk runs them in order with a stack of its own, so the
// depth of the tree costs heap, never C stack.
#include "gen/gen.h"

namespace bas2c {

namespace {

const Writer writers[KIND_COUNT] = {
#define KIND(e, name, writer) writer,
#include "tree/kinds.def"
#undef KIND
};

}  // namespace

void Plan::copy(std::string_view s) {
  copies.emplace_back(s);
  text(copies.back());
}

void Plan::textf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  copies.push_back(format_text(format, args));
  va_end(args);
  text(copies.back());
}

void Plan::each(const Tree& tree, NodeRef first) {
  for (NodeRef c = first; c; c = tree[c].next) node(c);
}

void Plan::fail(std::string_view message, bool located_message) {
  copies.emplace_back(message);
  steps.push_back({Step::kFail, static_cast<int8_t>(located_message), 0, copies.back()});
}

const char* conversion_to(int to, int datatype) {
  if (to == kAsTheyAre) return nullptr;
  if (to == DT_FIXED && datatype != DT_FIXED) return "fixed_from_int(";
  if (datatype == DT_FIXED && to != DT_FIXED) return "fixed_to_int(";
  return nullptr;
}

namespace {

// Runs the steps that `start` lists, and those of the nodes among them.
bool run(Gen& g, Plan& plan, Target into, GenError& error) {
  std::vector<Plan::Step> todo(plan.steps.rbegin(), plan.steps.rend());  // the next step last
  auto expand = [&](NodeRef n) {
    plan.steps.clear();
    const bnode& node = g.tree[n];
    writers[node.kind](g, n, plan);
    if (node.flags & F_STATEMENT) plan.text(";\n");
    todo.insert(todo.end(), plan.steps.rbegin(), plan.steps.rend());
  };
  g.for_depth = 0;
  while (!todo.empty()) {
    Plan::Step s = todo.back();
    todo.pop_back();
    switch (s.kind) {
      case Plan::Step::kText:
        into.text.put(s.text);
        break;
      case Plan::Step::kNode:
        expand(s.node);
        break;
      case Plan::Step::kConverted:
        if (const char* conversion = conversion_to(s.datatype, g.tree[s.node].datatype)) {
          into.text.put(conversion);
          todo.push_back({Plan::Step::kText, 0, 0, ")"});
        }
        expand(s.node);
        break;
      case Plan::Step::kLeaveFor:
        g.for_depth--;
        break;
      case Plan::Step::kEscape:
        into.escapes.push_back(into.text.size());
        break;
      case Plan::Step::kFail:
        error.failed = true;
        error.at = into.text.size();
        error.located = s.datatype != 0;
        error.message = std::string(s.text);
        error.diag = std::move(g.ctx.diag);
        g.ctx.diag.clear();
        return false;
    }
  }
  return true;
}

}  // namespace

bool write_piece(Gen& g, NodeRef root, Target into, GenError& error) {
  Plan plan;
  g.out = &into.text;
  plan.node(root);
  return run(g, plan, into, error);
}

bool write_variable(Gen& g, uint32_t variable, bool allocation, Target into, GenError& error) {
  Plan plan;
  g.out = &into.text;
  if (allocation)
    plan_allocation(g, variable, plan);
  else
    plan_declaration(g, variable, plan);
  return run(g, plan, into, error);
}

}  // namespace bas2c
