// The walk that writes C text: each node's writer lists the steps of its
// text, and the walk runs them in order with a stack of its own, so the
// depth of the tree costs heap, never C stack.
#include <charconv>
#include <cstring>

#include "gen/gen.h"

namespace bas2c {

namespace {

const Writer writers[KIND_COUNT] = {
#define KIND(e, name, writer) writer,
#include "tree/kinds.def"
#undef KIND
};

}  // namespace

char* Plan::room(size_t size) {
  // Each text lies in one block; a text larger than a block gets its own.
  if (size > kBlock) {
    large_.emplace_back(new char[size]);
    return large_.back().get();
  }
  size_t in = used_ % kBlock;
  if (in + size > kBlock) used_ += kBlock - in;
  size_t block = used_ / kBlock;
  while (blocks_.size() <= block) blocks_.emplace_back(new char[kBlock]);
  char* p = blocks_[block].get() + used_ % kBlock;
  used_ += size;
  return p;
}

void Plan::copy(std::string_view s) {
  char* p = room(s.size());
  memcpy(p, s.data(), s.size());
  text(std::string_view(p, s.size()));
}

void Plan::number(long value, int digits) {
  char buf[24];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value < 0 ? -value : value);
  (void)ec;
  std::string digits_text(buf, end);
  if (digits_text.size() < static_cast<size_t>(digits)) digits_text.insert(0, static_cast<size_t>(digits) - digits_text.size(), '0');
  if (value < 0) digits_text.insert(0, 1, '-');
  copy(digits_text);
}

void Plan::each(const Tree& tree, NodeRef first) {
  for (NodeRef c = first; c; c = tree[c].next) statement(c);
}

void Plan::fail(const Context& ctx, Message m, ...) {
  va_list args;
  va_start(args, m);
  std::string message = message_text(m, ctx.file_name.c_str(), 0, 0, args);
  va_end(args);
  char* p = room(message.size());
  memcpy(p, message.data(), message.size());
  steps.push_back({Step::kFail, 0, 0, std::string_view(p, message.size())});
}

const char* conversion_to(int to, int datatype) {
  if (to == kAsTheyAre) return nullptr;
  if (to == DT_FIXED && datatype != DT_FIXED) return "fixed_from_int(";
  if (datatype == DT_FIXED && to != DT_FIXED) return "fixed_to_int(";
  return nullptr;
}

void write_line_directive(Gen& g, Position at, Buffer& out) {
  if (!g.ctx.line_directives || at.line == 0 || (out.size() && out.last() != '\n')) return;
  const std::string& file = at.file < g.ctx.files.size() ? g.ctx.files[at.file] : g.ctx.file_name;
  std::string text = "#line " + std::to_string(at.line) + " \"";
  for (unsigned char c : file.empty() ? std::string("<stdin>") : file) {
    if (c == '\\' || c == '"')
      text += {'\\', static_cast<char>(c)};
    else if (c < ' ' || c == 127)
      text += format_text("\\%03o", c);
    else
      text += static_cast<char>(c);
  }
  out.put(text + "\"\n");
}

namespace {

// Runs the steps that `plan` lists, and those of the nodes among them.
bool run(Gen& g, Plan& plan, Target into, GenError& error) {
  std::vector<Plan::Step>& todo = plan.todo;  // the next step last
  todo.assign(plan.steps.rbegin(), plan.steps.rend());
  plan.steps.clear();
  // A node's writer lists its steps; the texts before its first other
  // step are written at once, the rest waits its turn.
  auto expand = [&](NodeRef n) {
    const bnode& node = g.tree[n];
    writers[node.kind](g, n, plan);
    if (node.flags & F_STATEMENT) plan.text(";\n");
    size_t first = 0;
    while (first < plan.steps.size() && plan.steps[first].kind == Plan::Step::kText)
      into.text.put(plan.steps[first++].text);
    todo.insert(todo.end(), plan.steps.rbegin(), plan.steps.rend() - static_cast<long>(first));
    plan.steps.clear();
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
      case Plan::Step::kStatement:
        write_line_directive(g, g.tree.position(s.node), into.text);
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
  Plan& plan = g.plan;
  plan.clear();
  g.out = &into.text;
  plan.statement(root);
  return run(g, plan, into, error);
}

bool write_variable(Gen& g, uint32_t variable, bool allocation, Target into, GenError& error) {
  Plan& plan = g.plan;
  plan.clear();
  g.out = &into.text;
  if (allocation)
    plan_allocation(g, variable, plan);
  else
    plan_declaration(g, variable, plan);
  return run(g, plan, into, error);
}

}  // namespace bas2c
